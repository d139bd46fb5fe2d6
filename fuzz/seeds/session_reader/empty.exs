ÝÑ1
GOAL
                                                  
                                                  
                                                  
                                                  
 0 
 0 
END
